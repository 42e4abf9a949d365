# Sourced by the build scripts, from the repository root: the compiler cache
# settings and the one configuration that the test and run scripts share
# (so switching between them never rebuilds the tree).

# Paths are hashed relative to the repository and the working directory is
# left out, so a clone in another folder (as CI builds) hits the same entries.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
# A fresh clone's headers are all newer than the cache entries.
export CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
# Holds the whole tree several times over.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"

# Optimised, without debug information (it would double the build's cost).
brevane_cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVANE_BUILD_TESTS=ON)
