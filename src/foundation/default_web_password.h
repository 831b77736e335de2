#pragma once
// The numeric web password a new page starts with. It is a setting of the
// user's profile ("DefaultWebPassword"), read at start-up, and not a value
// fixed in the program; without the setting it is 907318.

// The value 0 to 999999 a new page and the export settings dialog start with.
int default_web_password();
// Sets it (start-up and tests); a value outside 0 to 999999 is refused with
// false and changes nothing.
bool set_default_web_password(int password);

// The value without a setting.
constexpr int kFactoryWebPassword = 907318;
