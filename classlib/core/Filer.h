#pragma once
// TFiler: what the form reader (TReader) and writer (TWriter) offer to a class's
// DefineProperties, so that it can store data that are not published properties:
//
//   void TStrings::DefineProperties(TFiler* filer)
//   {
//       TPersistent::DefineProperties(filer);
//       filer->DefineProperty("Strings", [this](TReader& r) { ... }, [this](TWriter& w) { ... },
//                             GetCount() > 0);
//   }
//
// Binary data appear in braces in the text ({ 0A1B... }) and reach the class as bytes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TComponent;
class TReader;
class TWriter;

using TReaderProc = std::function<void(TReader& reader)>;
using TWriterProc = std::function<void(TWriter& writer)>;
using TBinaryReadProc = std::function<void(const std::vector<std::uint8_t>& data)>;
using TBinaryWriteProc = std::function<std::vector<std::uint8_t>()>;

class TFiler {
public:
    virtual ~TFiler() = default;

    // `hasData` tells the writer whether to store the property at all; the reader ignores it.
    virtual void DefineProperty(const std::string& name, const TReaderProc& readData,
                                const TWriterProc& writeData, bool hasData) = 0;
    virtual void DefineBinaryProperty(const std::string& name, const TBinaryReadProc& readData,
                                      const TBinaryWriteProc& writeData, bool hasData) = 0;

    // The component whose description is being read or written.
    TComponent* Root() const { return FRoot; }

protected:
    TComponent* FRoot = nullptr;
};
