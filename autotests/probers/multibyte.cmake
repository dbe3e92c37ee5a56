zanth_add_test(charsetproberfiltertest SOURCES ${CMAKE_CURRENT_LIST_DIR}/charsetproberfiltertest.cpp INTERNAL)
zanth_add_test(codingstatemachinetest SOURCES ${CMAKE_CURRENT_LIST_DIR}/codingstatemachinetest.cpp INTERNAL)
zanth_add_test(latin1probertest SOURCES ${CMAKE_CURRENT_LIST_DIR}/latin1probertest.cpp INTERNAL)
zanth_add_test(escprobertest SOURCES ${CMAKE_CURRENT_LIST_DIR}/escprobertest.cpp INTERNAL)
