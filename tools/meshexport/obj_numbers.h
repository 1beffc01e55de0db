#pragma once

#include <string>

namespace rr {

// Numbers as OBJ text: a decimal point whatever the locale, and the shortest digits that read back to the
// same value.
void AppendObjFloat(std::string& out, float value);
void AppendObjInt(std::string& out, long long value);

}  // namespace rr
