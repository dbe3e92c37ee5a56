# Single-byte language models, the Hebrew arbiter, the group probers, the
# universal detector and the public VelEncodingProber.
target_sources(ZanthObjects PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/tables/languagemodels.h
    ${CMAKE_CURRENT_LIST_DIR}/tables/cyrillicbmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/cyrillicamodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/greekmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/hebrewmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/frenchmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/germanmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/spanishmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/portuguesemodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/italianmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/ukrainianmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/czechmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/slovakmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/polishmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/hungarianmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/slovenianmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/croatianmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/romanianmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/lithuanianmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/latvianmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/estonianmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/turkishmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/arabicmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/persianmodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tables/thaimodel_generated.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sbcharsetprober.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sbcharsetprober.h
    ${CMAKE_CURRENT_LIST_DIR}/namegiver.h
    ${CMAKE_CURRENT_LIST_DIR}/hebrewnamegiver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hebrewnamegiver.h
    ${CMAKE_CURRENT_LIST_DIR}/lookalikenamegiver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lookalikenamegiver.h
    ${CMAKE_CURRENT_LIST_DIR}/singlebyterows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/singlebyterows.h
    ${CMAKE_CURRENT_LIST_DIR}/probergroup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/probergroup.h
    ${CMAKE_CURRENT_LIST_DIR}/sbcsgroupprober.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sbcsgroupprober.h
    ${CMAKE_CURRENT_LIST_DIR}/unicodegroupprober.cpp
    ${CMAKE_CURRENT_LIST_DIR}/unicodegroupprober.h
)

# The groups that include the multi-byte probers, the universal detector and
# the public prober.
target_sources(ZanthObjects PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/mbcsgroupprober.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mbcsgroupprober.h
    ${CMAKE_CURRENT_LIST_DIR}/universaldetector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/universaldetector.h
    ${CMAKE_CURRENT_LIST_DIR}/velencodingprober.cpp
    ${CMAKE_CURRENT_LIST_DIR}/velencodingprober.h
)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/velencodingprober.h DESTINATION ${ZANTH_INSTALL_INCLUDEDIR})
