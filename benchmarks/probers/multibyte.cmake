# Accuracy of the multi-byte probers on the held-out test split of the CJK
# corpora (not a unit test: it needs the corpora, see tools/gen_cjk_tables.py).
add_executable(cjkaccuracy ${CMAKE_CURRENT_LIST_DIR}/cjkaccuracy.cpp)
target_link_libraries(cjkaccuracy PRIVATE ZanthInternal)
set_target_properties(cjkaccuracy PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/benchmarks")
