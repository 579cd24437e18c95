/*
 * The base change moves no point: AdjustPosition leaves every position alone.
 */
#include "text/UpdateContext.h"

namespace vl {

void CUpdateContext::AdjustPosition(TextPosition&) const {}

}  // namespace vl
