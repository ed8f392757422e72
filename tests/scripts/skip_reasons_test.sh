#!/usr/bin/env bash
# What the test step prints for the tests ctest skipped: each skipped test
# with the message it gave, read from ctest's JUnit file, the XML's escapes
# undone; a passed test and a failed one are not named.
set -euo pipefail
source "$1/scripts/build-steps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/results.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="Linux-c++" tests="4" failures="1" disabled="0" skipped="2">
	<testcase name="Shells/Login.Restores/zsh" classname="Shells/Login.Restores/zsh" time="0.002" status="notrun">
		<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>
		<system-out>[ RUN      ] Shells/Login.Restores/zsh
/src/tests/tmux/start_and_end_test.cpp:131: Skipped
/usr/bin/zsh is not installed &amp; &lt;so&gt; &quot;skipped&quot;
[  SKIPPED ] Shells/Login.Restores/zsh (0 ms)
</system-out>
	</testcase>
	<testcase name="Window.Silent" classname="Window.Silent" time="0.1" status="notrun">
		<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>
		<system-out>[ RUN      ] Window.Silent
/src/tests/window/x.cpp:9: Skipped

[  SKIPPED ] Window.Silent (0 ms)
</system-out>
	</testcase>
	<testcase name="Values.Round" classname="Values.Round" time="0.1" status="run">
		<system-out>[ RUN      ] Values.Round
/src/a.cpp:3: Skipped
not a skip: only its text looks like one
[       OK ] Values.Round (0 ms)
</system-out>
	</testcase>
	<testcase name="Values.Fails" classname="Values.Fails" time="0.1" status="fail">
		<failure message="Failed"/>
		<system-out>[ RUN      ] Values.Fails
</system-out>
	</testcase>
</testsuite>
XML

got=$(sweatly_skip_reasons "$work/results.xml")
want='Skipped Shells/Login.Restores/zsh: /usr/bin/zsh is not installed & <so> "skipped"
Skipped Window.Silent: (it gave no reason)'
if [ "$got" != "$want" ]; then
  printf 'printed:\n%s\nwant:\n%s\n' "$got" "$want" >&2
  exit 1
fi
# No file (ctest did not get to write one): nothing.
[ -z "$(sweatly_skip_reasons "$work/none.xml")" ] || { echo "printed reasons without a file" >&2; exit 1; }
