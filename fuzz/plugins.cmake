# The content string the plugins read back, and their tag and icon rules.
if(TARGET dayloom_plugin_common)
    dayloom_fuzz(fuzz_plugin_content dayloom_plugin_common)
    dayloom_fuzz(fuzz_plugin_tags dayloom_plugin_common)
endif()
