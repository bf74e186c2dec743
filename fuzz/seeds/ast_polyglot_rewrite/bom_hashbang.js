\
S\
./s\
js\
﻿#!/usr/bin/env node
const d = await r.json();
