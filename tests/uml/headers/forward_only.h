/*
 * Only forward declarations and a struct, so importing a class fails.
 */
#pragma once
class Forward;
class Other;
struct Plain { int a; };
