# The regional weather plugin's HTML reader and page scraper.
if(TARGET dayloom_nimbrel)
    dayloom_fuzz(fuzz_html_reader dayloom_nimbrel)
endif()
