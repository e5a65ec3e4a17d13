# The wallpaper backends read and set the root window through Xlib and hand pictures around as
# QImage; the screen size comes from QScreen when a Qt screen is up.
find_package(X11 REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Gui)
target_link_libraries(dayloom_platform PUBLIC Qt6::Gui X11::X11)
