#pragma once
// The line buffer that reads and writes files in their own encoding: it remembers the encoding
// kind and code page a file was loaded with and writes the file back in them.
//
//     CSyntaxEditContextEx buffer;
//     bool lost = false;
//     std::string error;
//     switch (buffer.LoadText(path, &lost, LineEndingStyle::Unspecified, codePage, &error)) ...
//     buffer.SaveText(path, /*direct=*/false, &error, LineEndingStyle::Unspecified,
//                     /*clearModified=*/true);

#include <string>

#include "text/SyntaxEditContext.h"

namespace vl {

class CSyntaxEditContextEx : public CSyntaxEditContext {
public:
    explicit CSyntaxEditContextEx(bool trackChanges = true);

    // Reads the file into the (empty) buffer. `style` Unspecified decides from the file; the
    // code page applies to a file without a signature. `lost` tells that characters were replaced.
    [[nodiscard]] LoadTextResult LoadText(const std::string& path, bool* lost,
                                          LineEndingStyle style, int codePage,
                                          std::string* error) override;
    // Writes every line with the ending of `style` (Unspecified: the buffer's), in the buffer's
    // encoding, through a temporary file unless `direct`.
    [[nodiscard]] bool SaveText(const std::string& path, bool direct, std::string* error,
                                LineEndingStyle style, bool clearModified) override;

    // None until a file is loaded.
    EncodingKind GetEncodingKind() const { return m_encodingKind; }
    void SetEncodingKind(EncodingKind kind) { m_encodingKind = kind; }
    int GetCodePage() const { return m_codePage; }
    void SetCodePage(int codePage) { m_codePage = codePage; }

private:
    // Writes the lines to a file created at `path`; false with the error text on failure.
    [[nodiscard]] bool WriteLines(const std::string& path, LineEndingStyle style,
                                  std::string* error) const;

    EncodingKind m_encodingKind = EncodingKind::None;
    int m_codePage;
};

}  // namespace vl
