# The shipped skins drawn for a pinned day and compared with pictures in tests/data/golden/.
dayloom_test(skin TestSkinGolden)
# It reads the skins from the program folder, pictures and fonts included.
if(TARGET dayloom_skinart_run)
    add_dependencies(TestSkinGolden dayloom_skinart_run dayloom_data)
endif()
