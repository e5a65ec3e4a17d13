dayloom_test(l10n TestLocalization)
