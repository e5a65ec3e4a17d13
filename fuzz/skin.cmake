# Readers of the skin's style and layout files.
dayloom_fuzz(fuzz_style dayloom_skin)
dayloom_fuzz(fuzz_layout dayloom_skin)
