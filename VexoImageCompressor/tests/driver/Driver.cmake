# marlo_app_driver: the program with a scenario played on its main window
# (the end-to-end tests and bench/gui-stall use it).
if(NOT TARGET marlo_app_driver)
  find_package(Qt5 5.15 REQUIRED COMPONENTS Test Widgets)
  add_executable(marlo_app_driver
    ${CMAKE_CURRENT_LIST_DIR}/Driver.cpp ${CMAKE_CURRENT_LIST_DIR}/Driver.h ${CMAKE_CURRENT_LIST_DIR}/DriverMain.cpp)
  target_link_libraries(marlo_app_driver PRIVATE marlo_app Qt5::Test Qt5::Widgets marlo_warnings)
endif()
