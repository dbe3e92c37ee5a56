# Accuracy of the multi-byte probers on the held-out test split of the CJK
# corpora (not a unit test: it needs the corpora, see tools/gen_cjk_tables.py).
add_executable(cjkaccuracy ${CMAKE_CURRENT_LIST_DIR}/cjkaccuracy.cpp)
target_link_libraries(cjkaccuracy PRIVATE ZanthInternal)
set_target_properties(cjkaccuracy PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/benchmarks")

# Prober throughput; peers: ICU's charset detector and QTextCodec decoding.
pkg_check_modules(ZANTH_MBCS_ICU REQUIRED IMPORTED_TARGET icu-i18n icu-uc)
zanth_add_benchmark(multibyteprobersbench SOURCES ${CMAKE_CURRENT_LIST_DIR}/multibyteprobersbench.cpp INTERNAL
    LIBS PkgConfig::ZANTH_MBCS_ICU)
