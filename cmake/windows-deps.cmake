# The libraries of the Windows edition, which Debian has no MinGW build of.
# The Linux build takes the same from Debian's packages (CMakeLists.txt).
enable_language(C)
enable_language(RC)

# Every executable of the directory DIR and those below it gets the manifest
# that makes UTF-8 its code page (platform/win32/utf8.rc).
function(vrk_add_utf8_manifest dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${t} PRIVATE ${PROJECT_SOURCE_DIR}/platform/win32/utf8.rc)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d ${subdirs})
    vrk_add_utf8_manifest(${d})
  endforeach()
endfunction()

# SQLite: the amalgamation, fetched and checked by scripts/fetch-sqlite.sh at
# configure time, built with the options of Debian's libsqlite3 that bear on
# the file format and on behaviour (docs/decisions.md lists them and why).
set(VRK_SQLITE_DIR ${PROJECT_BINARY_DIR}/third_party/sqlite)
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-sqlite.sh ${VRK_SQLITE_DIR}
                RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
  message(FATAL_ERROR "the SQLite amalgamation could not be fetched (scripts/fetch-sqlite.sh)")
endif()
file(READ ${VRK_SQLITE_DIR}/VERSION VRK_SQLITE_VERSION)
string(STRIP "${VRK_SQLITE_VERSION}" VRK_SQLITE_VERSION)
message(STATUS "SQLite amalgamation: ${VRK_SQLITE_VERSION}")
add_library(vrk_sqlite3 STATIC ${VRK_SQLITE_DIR}/sqlite3.c)
target_include_directories(vrk_sqlite3 SYSTEM PUBLIC ${VRK_SQLITE_DIR})
target_compile_options(vrk_sqlite3 PRIVATE -w)
target_compile_definitions(vrk_sqlite3 PRIVATE
  # the file format and the defaults of a new file
  SQLITE_DEFAULT_FILE_FORMAT=4 SQLITE_DEFAULT_PAGE_SIZE=4096 SQLITE_MAX_DEFAULT_PAGE_SIZE=32768
  SQLITE_MAX_PAGE_SIZE=65536 SQLITE_MAX_PAGE_COUNT=1073741823 SQLITE_DEFAULT_AUTOVACUUM=0
  SQLITE_SECURE_DELETE SQLITE_DEFAULT_SECTOR_SIZE=4096
  # durability and temporary storage
  SQLITE_DEFAULT_SYNCHRONOUS=2 SQLITE_DEFAULT_WAL_SYNCHRONOUS=2 SQLITE_DEFAULT_JOURNAL_SIZE_LIMIT=-1
  SQLITE_DEFAULT_WAL_AUTOCHECKPOINT=1000 SQLITE_TEMP_STORE=1 SQLITE_DEFAULT_CACHE_SIZE=-2000
  SQLITE_DEFAULT_MMAP_SIZE=0 SQLITE_THREADSAFE=1
  # limits
  SQLITE_MAX_COLUMN=2000 SQLITE_MAX_VARIABLE_NUMBER=250000 SQLITE_MAX_FUNCTION_ARG=127
  SQLITE_MAX_COMPOUND_SELECT=500 SQLITE_MAX_EXPR_DEPTH=1000 SQLITE_MAX_ATTACHED=10
  SQLITE_MAX_LENGTH=1000000000 SQLITE_MAX_SQL_LENGTH=1000000000 SQLITE_MAX_TRIGGER_DEPTH=1000
  SQLITE_MAX_LIKE_PATTERN_LENGTH=50000
  # SQL behaviour and what the SQL can call
  SQLITE_USE_URI=1 SQLITE_LIKE_DOESNT_MATCH_BLOBS SQLITE_DEFAULT_RECURSIVE_TRIGGERS=0
  SQLITE_ENABLE_COLUMN_METADATA SQLITE_ENABLE_MATH_FUNCTIONS SQLITE_SOUNDEX SQLITE_ENABLE_DBSTAT_VTAB
  SQLITE_ENABLE_FTS3 SQLITE_ENABLE_FTS3_PARENTHESIS SQLITE_ENABLE_FTS4 SQLITE_ENABLE_FTS5 SQLITE_ENABLE_RTREE
  SQLITE_ENABLE_STMTVTAB SQLITE_ENABLE_UNLOCK_NOTIFY SQLITE_ENABLE_PREUPDATE_HOOK SQLITE_ENABLE_SESSION
  SQLITE_OMIT_LOAD_EXTENSION)
# The same name as the Linux build's, so the libraries link it alike.
add_library(PkgConfig::SQLITE3 ALIAS vrk_sqlite3)

# nlohmann-json: header-only; its folder alone from the host, not the rest
# of the host's /usr/include.
set(VRK_JSON_DIR ${PROJECT_BINARY_DIR}/third_party/json)
file(COPY /usr/include/nlohmann DESTINATION ${VRK_JSON_DIR})
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${VRK_JSON_DIR})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# GoogleTest: Debian's sources, built with the cross compiler (it names
# its targets GTest::gtest and GTest::gtest_main itself).
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/third_party/googletest EXCLUDE_FROM_ALL)
