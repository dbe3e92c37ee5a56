zanth_add_fuzzer(proberfiltersfuzzer ${CMAKE_CURRENT_LIST_DIR}/proberfiltersfuzzer.cpp)
