# Style and layout files, skin assembly and the renderer. They draw, so they run with a GUI application.
dayloom_test(skin TestStyleFile)
dayloom_test(skin TestLayoutFile)
dayloom_test(skin TestSkinAssembly)
dayloom_test(skin TestRenderer)
