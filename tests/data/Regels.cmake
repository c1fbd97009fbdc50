# Table rules.
orv_add_test(NAME test_standjetregels SOURCES test_standjetregels.cpp RegelFake.h LIBS orv_data)
orv_add_test(NAME test_controlebestand SOURCES test_controlebestand.cpp RegelFake.h LIBS orv_data)
orv_add_test(NAME test_standfacregels SOURCES test_standfacregels.cpp RegelFake.h LIBS orv_data)
orv_add_test(NAME test_regelkoppeling SOURCES test_regelkoppeling.cpp Administratie.h LIBS orv_data)
orv_add_test(NAME test_standregels SOURCES test_standregels.cpp RegelFake.h LIBS orv_data)
orv_add_test(NAME test_standgeb SOURCES test_standgeb.cpp LIBS orv_data)
