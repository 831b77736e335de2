#pragma once
// The packer's file version, as "bundlery --version" prints it.

namespace qv::packer {

inline constexpr char kPackerVersion[] = "1.0.0.2";

} // namespace qv::packer
