#pragma once
// A progress sink: what a long job reports while it runs. Attached, never owned, by the job.

#include <string>

namespace vl {

class CProcessCallback {
public:
    virtual ~CProcessCallback() = default;
    virtual void Begin() = 0;
    virtual void End() = 0;
    virtual void SetRange(int low, int high) = 0;
    virtual void SetPos(int position) = 0;
    virtual void SetText(const std::string& text) = 0;
};

}  // namespace vl
