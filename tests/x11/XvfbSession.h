#pragma once

#include <string>

namespace testing::x11 {

// The display of the private X server started for this test executable (":N"), empty when it
// could not be started; error() then says why.
std::string display();
std::string error();

void setDisplay(const std::string& d);
void setError(const std::string& e);

} // namespace testing::x11
