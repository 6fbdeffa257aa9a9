/*
 * Translates cursor numbers to their cr names and back, as the type information of TCursor needs
 * for reading and writing them.
 */
#include "classlib/controls/ControlTypes.h"

#include <iterator>


namespace {

// Both directions search this one table, so a new TCursor constant needs an entry here to be known
// by name.
constexpr TIdentMapEntry kCursorNames[] = {
    {crDefault, "crDefault"},   {crNone, "crNone"},         {crArrow, "crArrow"},       {crCross, "crCross"},
    {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"}, {crSizeNS, "crSizeNS"},     {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"},     {crUpArrow, "crUpArrow"},   {crHourGlass, "crHourGlass"}, {crNo, "crNo"},
    {crAppStart, "crAppStart"}, {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"}, {crSizeAll, "crSizeAll"},
};

}  // namespace

bool IdentToCursor(std::string_view ident, std::int64_t& value)
{
    return IdentToIntFromMap(kCursorNames, ident, value);
}

bool CursorToIdent(std::int64_t value, std::string& ident)
{
    return IntToIdentFromMap(kCursorNames, value, ident);
}
