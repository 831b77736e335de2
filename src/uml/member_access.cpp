/*
 * Maps a MemberAccess value to its UML sign or to its word, giving an empty string for any value
 * other than 0, 1 or 2.
 */
#include "uml/member_access.h"

std::string access_sign(int access)
{
    switch (access) {
    case AccessPrivate:
        return "-";
    case AccessProtected:
        return "#";
    case AccessPublic:
        return "+";
    default:
        return {};
    }
}

std::string access_word(int access)
{
    switch (access) {
    case AccessPrivate:
        return "private";
    case AccessProtected:
        return "protected";
    case AccessPublic:
        return "public";
    default:
        return {};
    }
}
