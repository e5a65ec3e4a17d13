#!/usr/bin/env python3
"""Checks the lunar library's tables (lunar/moonpage/LunarTables.cpp) against astronomy.

Every lunar month must begin on the day of a new moon in China Standard Time (UTC+8), every
leap month must be the first month without a principal term in a year of thirteen months, and
every solar term must fall on the day the sun reaches its longitude. New moons follow Meeus,
Astronomical Algorithms, chapter 49 (good to well under a minute); the sun follows the
low-accuracy series of chapter 25 (about 0.01 degree, so some fifteen minutes), so a term
within that margin of midnight, and a new moon within four minutes of it, is reported as
"close" rather than wrong: there the tables keep the day the published calendars gave (the
calendars of the 1930s were reckoned with older theories, and 2057 is a matter of seconds). Before 1929 the calendar was reckoned in Beijing local time, a
quarter of an hour behind UTC+8, so close calls there are expected.

Run: python3 scripts/lunar_verify.py  (exit status 1 when a month, leap month or term is wrong)
"""
import datetime
import math
import pathlib
import re
import sys

D = math.pi / 180
TABLES = pathlib.Path(__file__).resolve().parent.parent / "lunar" / "moonpage" / "LunarTables.cpp"
FIRST = 1900


def read_tables():
    text = TABLES.read_text(encoding="utf-8")

    def block(name):
        body = re.search(name + r"\[[^\]]*\] = \{(.*?)\};", text, re.S).group(1)
        return [int(v.rstrip("ULL"), 0) for v in re.findall(r"0x[0-9a-fA-F]+(?:ULL)?|\d+", body)]

    return block("lunarYears"), block("termBaseDay"), block("termYears")


def delta_t(y):
    # Seconds of TT - UT (Espenak and Meeus polynomials).
    if y < 1920:
        t = y - 1900
        return -2.79 + 1.494119 * t - 0.0598939 * t**2 + 0.0061966 * t**3 - 0.000197 * t**4
    if y < 1941:
        t = y - 1920
        return 21.20 + 0.84493 * t - 0.076100 * t**2 + 0.0020936 * t**3
    if y < 1961:
        t = y - 1950
        return 29.07 + 0.407 * t - t * t / 233 + t**3 / 2547
    if y < 1986:
        t = y - 1975
        return 45.45 + 1.067 * t - t * t / 260 - t**3 / 718
    if y < 2005:
        t = y - 2000
        return 63.86 + 0.3345 * t - 0.060374 * t**2 + 0.0017275 * t**3 + 0.000651814 * t**4 + 0.00002373599 * t**5
    if y < 2050:
        t = y - 2000
        return 62.92 + 0.32217 * t + 0.005589 * t * t
    return -20 + 32 * ((y - 1820) / 100) ** 2 - 0.5628 * (2150 - y)


def new_moon(k):
    T = k / 1236.85
    jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * T**2 - 0.000000150 * T**3 + 0.00000000073 * T**4
    E = 1 - 0.002516 * T - 0.0000074 * T * T
    M = (2.5534 + 29.10535670 * k - 0.0000014 * T**2 - 0.00000011 * T**3) * D
    Mp = (201.5643 + 385.81693528 * k + 0.0107582 * T**2 + 0.00001238 * T**3 - 0.000000058 * T**4) * D
    F = (160.7108 + 390.67050284 * k - 0.0016118 * T**2 - 0.00000227 * T**3 + 0.000000011 * T**4) * D
    O = (124.7746 - 1.56375588 * k + 0.0020672 * T**2 + 0.00000215 * T**3) * D
    s = math.sin
    c = (-0.40720 * s(Mp) + 0.17241 * E * s(M) + 0.01608 * s(2 * Mp) + 0.01039 * s(2 * F)
         + 0.00739 * E * s(Mp - M) - 0.00514 * E * s(Mp + M) + 0.00208 * E * E * s(2 * M)
         - 0.00111 * s(Mp - 2 * F) - 0.00057 * s(Mp + 2 * F) + 0.00056 * E * s(2 * Mp + M)
         - 0.00042 * s(3 * Mp) + 0.00042 * E * s(M + 2 * F) + 0.00038 * E * s(M - 2 * F)
         - 0.00024 * E * s(2 * Mp - M) - 0.00017 * s(O) - 0.00007 * s(Mp + 2 * M)
         + 0.00004 * s(2 * Mp - 2 * F) + 0.00004 * s(3 * M) + 0.00003 * s(Mp + M - 2 * F)
         + 0.00003 * s(2 * Mp + 2 * F) - 0.00003 * s(Mp + M + 2 * F) + 0.00003 * s(Mp - M + 2 * F)
         - 0.00002 * s(Mp - M - 2 * F) - 0.00002 * s(3 * Mp + M) + 0.00002 * s(4 * Mp))
    planets = [(299.77 + 0.107408 * k - 0.009173 * T * T, 0.000325), (251.88 + 0.016321 * k, 0.000165),
               (251.83 + 26.651886 * k, 0.000164), (349.42 + 36.412478 * k, 0.000126),
               (84.66 + 18.206239 * k, 0.000110), (141.74 + 53.303771 * k, 0.000062),
               (207.14 + 2.453732 * k, 0.000060), (154.84 + 7.306860 * k, 0.000056),
               (34.52 + 27.261239 * k, 0.000047), (207.19 + 0.121824 * k, 0.000042),
               (291.34 + 1.844379 * k, 0.000040), (161.72 + 24.198154 * k, 0.000037),
               (239.56 + 25.513099 * k, 0.000035), (331.55 + 3.592518 * k, 0.000023)]
    return jde + c + sum(b * s(a * D) for a, b in planets)


def sun_longitude(jde):
    T = (jde - 2451545.0) / 36525
    L0 = 280.46646 + 36000.76983 * T + 0.0003032 * T * T
    M = (357.52911 + 35999.05029 * T - 0.0001537 * T * T) * D
    C = ((1.914602 - 0.004817 * T - 0.000014 * T * T) * math.sin(M) + (0.019993 - 0.000101 * T) * math.sin(2 * M)
         + 0.000289 * math.sin(3 * M))
    omega = (125.04 - 1934.136 * T) * D
    return (L0 + C - 0.00569 - 0.00478 * math.sin(omega)) % 360


def term_moment(year, longitude):
    jd = 2451545.0 + (year - 2000) * 365.2422 + ((longitude - 280) % 360) / 360 * 365.2422
    for _ in range(30):
        step = ((longitude - sun_longitude(jd) + 180) % 360) - 180
        jd += step * 365.2422 / 360
        if abs(step) < 1e-9:
            break
    return jd


JD_DAY_ZERO = 2415018.5  # 1899-12-30 00:00


def china_time(jde):
    year = 2000 + (jde - 2451545) / 365.25
    return jde - delta_t(year) / 86400 + 8 / 24


def day_of(jd):
    return math.floor(jd - JD_DAY_ZERO)


def minutes_from_midnight(jd):
    f = (jd - JD_DAY_ZERO) % 1.0
    return min(f, 1 - f) * 1440


def date_of(n):
    return datetime.date(1899, 12, 30) + datetime.timedelta(days=n)


def number_of(d):
    return (d - datetime.date(1899, 12, 30)).days


def main():
    years, term_base, term_years = read_tables()
    wrong = close = 0

    # Month starts, from the table.
    months = []  # [first day, lunar year, month, leap]
    for i, word in enumerate(years):
        y = FIRST + i
        day = number_of(datetime.date(y, 1, 1)) + ((word >> 17) & 0x3F)
        leap = (word >> 13) & 0xF
        count = 13 if leap else 12
        if i and day != months[-1][0] + (30 if months[-1][4] else 29):
            print(f"{y}: new year {date_of(day)} does not follow the last month of {y - 1}")
            wrong += 1
        for m in range(count):
            number = m + 1 if not leap or m < leap else m
            months.append([day, y, number, leap != 0 and m == leap, (word >> m) & 1])
            day += 30 if (word >> m) & 1 else 29
    end = day

    moons = {}
    k = math.floor((FIRST - 2000) * 12.3685) - 2
    while True:
        local = china_time(new_moon(k))
        if day_of(local) > end + 30:
            break
        moons[day_of(local)] = local
        k += 1
    for first, y, m, leap, _ in months:
        if first in moons:
            continue
        nearest = min(moons, key=lambda d: abs(d - first))
        margin = minutes_from_midnight(moons[nearest])
        label = f"{y} {'leap ' if leap else ''}{m}: begins {date_of(first)}, new moon {date_of(nearest)}"
        if margin < (16 if y < 1929 else 4):
            print(f"close: {label} ({margin:.1f} min from midnight)")
            close += 1
        else:
            print(f"WRONG: {label} ({margin:.1f} min from midnight)")
            wrong += 1

    # Solar terms.
    def term_day(y, t):
        return term_base[t] + ((term_years[y - FIRST] >> (2 * t)) & 3)

    for y in range(FIRST, FIRST + len(term_years)):
        for t in range(24):
            local = china_time(term_moment(y, (285 + 15 * t) % 360))
            table = datetime.date(y, t // 2 + 1, term_day(y, t))
            if date_of(day_of(local)) == table:
                continue
            margin = minutes_from_midnight(local)
            label = f"{y} term {t + 1}: table {table}, sun {date_of(day_of(local))}"
            if margin < 16:
                print(f"close: {label} ({margin:.1f} min from midnight)")
                close += 1
            else:
                print(f"WRONG: {label} ({margin:.1f} min from midnight)")
                wrong += 1

    # Leap months: the first month without a principal term between two winter solstices
    # thirteen months apart; no leap month elsewhere.
    principal = set()
    solstices = set()
    for y in range(FIRST, FIRST + len(term_years)):
        for t in range(1, 24, 2):
            principal.add(number_of(datetime.date(y, t // 2 + 1, term_day(y, t))))
        solstices.add(number_of(datetime.date(y, 12, term_day(y, 23))))

    def holds(i, days):
        return any(months[i][0] <= d < months[i + 1][0] for d in days)

    elevenths = [i for i in range(len(months) - 1) if holds(i, solstices)]
    for a, b in zip(elevenths, elevenths[1:]):
        leaps = [i for i in range(a + 1, b + 1) if months[i][3]]
        if b - a == 13:
            expected = next((i for i in range(a + 1, b) if not holds(i, principal)), None)
            if leaps != [expected]:
                print(f"WRONG: leap month after {date_of(months[a][0])}")
                wrong += 1
        elif leaps:
            print(f"WRONG: leap month in a year of twelve months after {date_of(months[a][0])}")
            wrong += 1

    print(f"{len(months)} months, {len(term_years) * 24} terms checked: {wrong} wrong, {close} close to midnight")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
