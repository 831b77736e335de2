#pragma once
// The program's version as the about box, the splash screen and the main
// window's title show it.

inline constexpr char kQuillvaneVersion[] = "3.003";
