# Accuracy against ICU's detector (reads held-out corpora given on the
# command line; built by CI, run by hand) and speed against the same peer.
pkg_check_modules(ZANTH_PROBER_ICU REQUIRED IMPORTED_TARGET icu-i18n icu-uc)
zanth_add_benchmark(probeaccuracy SOURCES ${CMAKE_CURRENT_LIST_DIR}/probeaccuracy.cpp LIBS PkgConfig::ZANTH_PROBER_ICU)
zanth_add_benchmark(proberbench SOURCES ${CMAKE_CURRENT_LIST_DIR}/proberbench.cpp LIBS PkgConfig::ZANTH_PROBER_ICU)
