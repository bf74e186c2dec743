"""The committed Unicode tables are exactly what the generator makes from the UCD files."""

import os
import subprocess
import sys

import pytest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
UCD = "/usr/share/unicode"


@pytest.mark.skipif(not os.path.isfile(os.path.join(UCD, "UnicodeData.txt")),
                    reason="no Unicode data files")
def test_generated_tables_are_up_to_date():
    script = os.path.join(TOP, "scripts", "gen_unicode_tables.py")
    result = subprocess.run([sys.executable, script, "--ucd", UCD, "--check"],
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
