#pragma once
// Access levels and flags of class members, and their signs in UML texts.

#include <string>

// Member access: 0 private, 1 protected, 2 public.
enum MemberAccess : int {
    AccessPrivate = 0,
    AccessProtected = 1,
    AccessPublic = 2,
};

// Member flag bits.
enum MemberFlag : int {
    MemberStatic = 1,
    MemberAbstract = 2,
    // The destructor that the class dialog makes; stored, not interpreted.
    MemberDestructor = 4,
};

// "-" private, "#" protected, "+" public; "" for any other value.
std::string access_sign(int access);
// "private", "protected", "public"; "" for any other value.
std::string access_word(int access);
