# Single-byte language models, the Hebrew arbiter, the group probers, the
# universal detector and the public VelEncodingProber.
target_sources(ZanthObjects PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/tables/languagemodels.h
    ${CMAKE_CURRENT_LIST_DIR}/tables/cyrillicbmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/cyrillicamodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/greekmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/hebrewmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sbcharsetprober.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sbcharsetprober.h
    ${CMAKE_CURRENT_LIST_DIR}/hebrewprober.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hebrewprober.h
    ${CMAKE_CURRENT_LIST_DIR}/probergroup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/probergroup.h
    ${CMAKE_CURRENT_LIST_DIR}/sbcsgroupprober.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sbcsgroupprober.h
    ${CMAKE_CURRENT_LIST_DIR}/unicodegroupprober.cpp
    ${CMAKE_CURRENT_LIST_DIR}/unicodegroupprober.h
)
