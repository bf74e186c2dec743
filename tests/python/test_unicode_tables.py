"""The committed generated tables are exactly what their generators make from the UCD files."""

import os
import subprocess
import sys

import pytest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
UCD = "/usr/share/unicode"


@pytest.mark.skipif(not os.path.isfile(os.path.join(UCD, "UnicodeData.txt")),
                    reason="no Unicode data files")
@pytest.mark.parametrize("generator", ["gen_unicode_tables.py", "gen_display_escape_table.py"])
def test_generated_tables_are_up_to_date(generator):
    script = os.path.join(TOP, "scripts", generator)
    result = subprocess.run([sys.executable, script, "--ucd", UCD, "--check"],
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
