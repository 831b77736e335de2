/*
 * Keeps the default web password in one function-local static that starts at the factory value;
 * setting it accepts only 0 to 999999.
 */
#include "foundation/default_web_password.h"

namespace {

constexpr int kLargestWebPassword = 999999;

int& web_password()
{
    static int password = kFactoryWebPassword;
    return password;
}

} // namespace

int default_web_password()
{
    return web_password();
}

bool set_default_web_password(int password)
{
    if (password < 0 || password > kLargestWebPassword)
        return false;
    web_password() = password;
    return true;
}
