\
S\
./s\
js\
﻿#!/usr/bin/env node
import a from 'a'; f(
1);
const d = await r.json();
