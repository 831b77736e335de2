# Sourced by the build scripts after they change to the source folder: builds
# compile through ccache when it is there, set up so that clones of the
# project in different folders of one machine share their hits. The CMake
# arguments that turn it on are in qv_launcher.
qv_launcher=()
if command -v ccache >/dev/null 2>&1; then
  CCACHE_BASEDIR=$(pwd -P)
  export CCACHE_BASEDIR
  export CCACHE_NOHASHDIR=true
  # Sources compiled with a precompiled header are cached too.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  qv_launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
