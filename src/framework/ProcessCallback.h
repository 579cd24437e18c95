#pragma once
// The progress sink of long jobs. The status bar shows it while a folder comparison runs; the
// processing dialog shows it while a report or a synchronisation is prepared.

#include <cstdint>
#include <string>

namespace vl {

class CProcessCallback {
public:
    virtual ~CProcessCallback() = default;

    virtual void Begin() = 0;
    virtual void End() = 0;
    // Sets the range and puts the position back to its start.
    virtual void SetRange(int32_t low, int32_t high) = 0;
    virtual void SetPos(int32_t position) = 0;
    virtual void SetText(const std::string& text) = 0;
    // Whether the user asked to stop: a long job asks now and then and ends early, so that a
    // Cancel button does what it says.
    virtual bool IsCancelled() const { return false; }
};

}  // namespace vl
