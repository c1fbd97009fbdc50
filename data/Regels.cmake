# Table rules and their binding to the cursors.
target_sources(orv_data PRIVATE
  Regels.h Regels.cpp
  StandJetRegels.h StandJetRegels.cpp
  StandFacRegels.h StandFacRegels.cpp
  RegelKoppeling.h RegelKoppeling.cpp
  FactuurControlebestand.h FactuurControlebestand.cpp
  StandRegels.h StandRegels.cpp
)
target_link_libraries(orv_data PUBLIC orv_db orv_routines)
