#pragma once
// A comparison request: what to compare (two sides) and how (the kind and its options). Every way
// of opening a comparison builds one; a document keeps its own copy.
//
//     CTextCompareParams request(textOptions.defaultMethods);
//     request.sides[0].path = "a.txt";
//     request.sides[1].path = "b.txt";
//     std::string line = request.BuildCommandLine(/*fullPath=*/false, /*abbreviated=*/true, "");

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Paths.h"

namespace vl {

struct CompareSide {
    std::string path;
    int32_t readOnly = 0;
};

class CCompareParams {
public:
    enum Kind : int32_t { kText = 1, kBinary = 2, kFolder = 3 };

    virtual ~CCompareParams();
    // Exchanges the two sides, each path with its read-only flag.
    virtual void SwapSides();
    // A command line that starts the program with this request, as a POSIX shell would read it:
    // every path and list value single-quoted. The program is "varnaloft", or with fullPath the
    // program in installDir. The abbreviated form uses the short option words.
    std::string BuildCommandLine(bool fullPath, bool abbreviated,
                                 const std::string& installDir) const;
    // Whether the other request shows the same comparison: same kind and options, and both
    // sides the same paths (absolute, lexically normalised, byte-equal). Read-only flags never
    // count.
    bool IsSameRequest(const CCompareParams& other) const;
    virtual std::unique_ptr<CCompareParams> Clone() const = 0;

    int32_t kind;
    CompareSide sides[2];

protected:
    explicit CCompareParams(int32_t requestKind) : kind(requestKind) {}
    CCompareParams(const CCompareParams&) = default;
    CCompareParams& operator=(const CCompareParams&) = default;

    // The kind's own part of IsSameRequest; other has the same kind.
    virtual bool SameOptions(const CCompareParams& other) const = 0;
    // Appends the type option and the kind's options to a command line.
    virtual void AppendKindOptions(std::string& line, bool abbreviated) const = 0;
};

}  // namespace vl
