// The declared defaults of every published property of every class a form description can
// name: a form writer leaves out a value equal to its declared default, so a default that is
// not the constructor's value loses exactly that value on the way through a stored form.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "classlib/controls/Control.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/FormDescription.h"
#include "classlib/controls/Menus.h"
#include "classlib/controls/PageControl.h"
#include "classlib/core/ClassRegistry.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/FormWriter.h"
#include "classlib/core/PropertyAccess.h"
#include "runtime/scrb4/ScrControl.h"
#include "runtime/scrb4/ScrMonitor.h"
#include "runtime/scrb4/ScrPreview.h"
#include "tests/classlib/controls/StdControlsTestSupport.h"

namespace {

// A property's value as text, for the comparison and the message; empty for what a form
// does not carry by value (references, events).
std::string ValueText(TObject* instance, const TPropInfo& prop)
{
    std::ostringstream text;
    const TPropValue value = GetPropValue(instance, prop);
    if (const auto* i = std::get_if<std::int64_t>(&value)) text << *i;
    if (const auto* d = std::get_if<double>(&value)) text << *d;
    if (const auto* s = std::get_if<std::string>(&value)) text << '\'' << *s << '\'';
    return text.str();
}

bool CarriedByValue(const TPropInfo& prop) { return prop.Kind() != tkComponent && prop.Kind() != tkMethod; }

// Puts every writable property that declares a default to that default, the owned objects'
// (Font.Name, ...) too.
void SetDeclaredDefaults(TObject* instance, const std::string& path)
{
    for (const TPropInfo* prop : GetPropList(instance)) {
        const std::string name = path + prop->Name();
        if (prop->Kind() == tkClass) {
            if (auto* owned = dynamic_cast<TPersistent*>(GetObjectProp(instance, *prop)))
                if (!dynamic_cast<TComponent*>(owned)) SetDeclaredDefaults(owned, name + ".");
            continue;
        }
        if (!prop->HasDefault() || prop->IsReadOnly()) continue;
        try {
            SetPropValue(instance, *prop, prop->Default());
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << " refuses its declared default: " << e.what();
        }
    }
}

// "Name = value" of every property a form carries by value, the owned objects' too.
void CollectValues(TObject* instance, const std::string& path, std::vector<std::string>& values)
{
    for (const TPropInfo* prop : GetPropList(instance)) {
        const std::string name = path + prop->Name();
        if (prop->Kind() == tkClass) {
            if (auto* owned = dynamic_cast<TPersistent*>(GetObjectProp(instance, *prop)))
                if (!dynamic_cast<TComponent*>(owned)) CollectValues(owned, name + ".", values);
            continue;
        }
        if (CarriedByValue(*prop)) values.push_back(name + " = " + ValueText(instance, *prop));
    }
}

// Puts `subject` where a form description holds one of its kind: a menu item in a menu, a
// page in a page control, any other control on the form.
void Place(TComponent* subject, TForm* root)
{
    if (auto* item = dynamic_cast<TMenuItem*>(subject)) {
        auto* menu = new TPopupMenu(root);
        menu->SetName("Menu");
        menu->Items()->Add(item);
    } else if (auto* page = dynamic_cast<TTabSheet*>(subject)) {
        auto* pages = new TPageControl(root);
        pages->SetName("Pages");
        pages->SetParent(root);
        page->SetPageControl(pages);
    } else if (auto* control = dynamic_cast<TControl*>(subject)) {
        control->SetParent(root);
    }
}

// Writes `subject` (with every property at its declared default) within `root`, reads that
// into `copy` and compares each property the form carries by value. `subject` may be the
// root itself; `name` finds the copy's.
void ExpectReadBackEqual(TComponent* root, TComponent* subject, TComponent* copy)
{
    std::vector<std::string> written;
    SetDeclaredDefaults(subject, "");
    CollectValues(subject, "", written);
    const std::string name = subject->Name();
    const std::string text = WriteComponentToText(root);
    root->Free();
    ReadComponentFromText(copy, text);
    std::vector<std::string> read;
    if (TComponent* readSubject = copy->Name() == name ? copy : copy->FindComponent(name))
        CollectValues(readSubject, "", read);
    copy->Free();
    if (read.size() != written.size()) {
        ADD_FAILURE() << "not read back whole:\n" << text;
        return;
    }
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], written[i]) << "written as\n" << text;
}

class PublishedDefaults : public TStdControlsTest {};

// Each class's component, with every property at its declared default, is written into a
// form (a form class: as the form) and read back: each property must read back as written.
TEST_F(PublishedDefaults, EveryPropertyAtItsDeclaredDefaultReadsBackEqual)
{
    // Linked in with the monitor's unit, which registers them.
    ASSERT_NE(GetClass(TScrMonitor::StaticClass()->ClassName()), nullptr);
    ASSERT_NE(GetClass(TScrPreview::StaticClass()->ClassName()), nullptr);
    int tried = 0;
    for (TClass cls : RegisteredClasses()) {
        if (!cls->IsComponentClass() || !cls->CanCreate() || cls->InheritsFrom(TScrControl::StaticClass())) continue;
        SCOPED_TRACE(cls->ClassName());
        ++tried;
        try {
            if (cls->InheritsFrom(TCustomForm::StaticClass())) {
                TComponent* form = nullptr;
                try {
                    form = cls->CreateComponent(nullptr);
                } catch (const EResNotFound&) {
                    // A form whose description each program brings (the savers' options
                    // dialog) cannot be made in a program that has none.
                    --tried;
                    continue;
                }
                form->SetName("DefaultsForm");
                ExpectReadBackEqual(form, form, cls->CreateComponent(nullptr));
                continue;
            }
            TForm* root = new TForm(nullptr, 0);
            root->SetName("DefaultsForm");
            TComponent* subject = cls->CreateComponent(root);
            subject->SetName("Subject");
            Place(subject, root);
            ExpectReadBackEqual(root, subject, new TForm(nullptr, 0));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_GT(tried, 40);
}

}  // namespace
