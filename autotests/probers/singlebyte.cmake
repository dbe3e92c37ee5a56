zanth_add_test(sbcharsetprobertest SOURCES ${CMAKE_CURRENT_LIST_DIR}/sbcharsetprobertest.cpp INTERNAL)
zanth_add_test(grouptest SOURCES ${CMAKE_CURRENT_LIST_DIR}/grouptest.cpp INTERNAL)
zanth_add_test(universaldetectortest SOURCES ${CMAKE_CURRENT_LIST_DIR}/universaldetectortest.cpp INTERNAL)
zanth_add_test(velencodingprobertest SOURCES ${CMAKE_CURRENT_LIST_DIR}/velencodingprobertest.cpp INTERNAL)
