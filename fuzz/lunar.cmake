if(TARGET dayloom_moonpage)
    dayloom_fuzz(fuzz_lunar_tags dayloom_moonpage)
endif()
