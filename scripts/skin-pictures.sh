#!/usr/bin/env bash
# Renders the README's picture of every shipped skin with dayloomctl render: a pinned day, the sample
# events of docs/skins/events.xml, and a weather forecast seeded into a private content cache, so the
# pictures never depend on the network or on your own files.
set -euo pipefail
cd "$(dirname "$0")/.."
ctl=build/dist/dayloomctl
[ -x "$ctl" ] || { echo "build first: bash scripts/test.sh or cmake --build build" >&2; exit 1; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME/Dayloom" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
now=2026-12-12T09:00:00
cat > "$XDG_DATA_HOME/Dayloom/lastcontent.xml" <<'XML'
<?xml version="1.0"?>
<DayloomPlugIn>
	<Plugin File="stratell.dll">
		<PWeather><![CDATA[CT="Berlin";SR=7:59 am;SS=3:52 pm|TP=0;TX=Mostly Cloudy;C1=28;TN=1;L=-2;H=3|TP=1;L=-2;H=3;TX=Cloudy;C1=26|TP=2;L=-1;H=4;TX=Partly Cloudy;C1=30|TP=3;L=0;H=6;TX=Rain;C1=11|TP=4;L=-4;H=1;TX=Snow;C1=16]]><UpdateTime>12/12/2026 09:00:00</UpdateTime></PWeather>
	</Plugin>
</DayloomPlugIn>
XML
for ini in Default/Default Default/Default_Lunar Glass/Glass Midnight/Midnight; do
    name=${ini#*/}
    "$ctl" --now "$now" render --skin "$ini" --out "docs/skins/$name.png" --date 2026-12-12 --size 1280x720 \
        --events docs/skins/events.xml --background docs/skins/backdrop.png
done
