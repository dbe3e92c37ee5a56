# Prober interface, byte filters, coding state machines, Latin-1, escape and
# multi-byte probers with their constant tables.
target_sources(ZanthObjects PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/charsetprober.cpp
    ${CMAKE_CURRENT_LIST_DIR}/charsetprober.h
    ${CMAKE_CURRENT_LIST_DIR}/streamfilters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/streamfilters.h
    ${CMAKE_CURRENT_LIST_DIR}/codingstatemachine.h
    ${CMAKE_CURRENT_LIST_DIR}/tables/statemachinemodeldata.h
    ${CMAKE_CURRENT_LIST_DIR}/tables/statemachinemodels.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/statemachinemodels.h
)
target_sources(ZanthObjects PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/escprober.cpp
    ${CMAKE_CURRENT_LIST_DIR}/escprober.h
    ${CMAKE_CURRENT_LIST_DIR}/latin1prober.cpp
    ${CMAKE_CURRENT_LIST_DIR}/latin1prober.h
    ${CMAKE_CURRENT_LIST_DIR}/tables/latin1tables.h
)
target_sources(ZanthObjects PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/chardistribution.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chardistribution.h
    ${CMAKE_CURRENT_LIST_DIR}/jpcntx.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jpcntx.h
    ${CMAKE_CURRENT_LIST_DIR}/mbcsfeed.h
    ${CMAKE_CURRENT_LIST_DIR}/mbcsprober.h
    ${CMAKE_CURRENT_LIST_DIR}/evidence.h
    ${CMAKE_CURRENT_LIST_DIR}/multibyterows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/multibyterows.h
    ${CMAKE_CURRENT_LIST_DIR}/tables/frequencyranks.h
    ${CMAKE_CURRENT_LIST_DIR}/tables/frequencyranks_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/hiraganapairs.h
    ${CMAKE_CURRENT_LIST_DIR}/tables/hiraganapairs_generated.cpp
)
