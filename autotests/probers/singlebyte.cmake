zanth_add_test(sbcharsetprobertest SOURCES ${CMAKE_CURRENT_LIST_DIR}/sbcharsetprobertest.cpp INTERNAL)
