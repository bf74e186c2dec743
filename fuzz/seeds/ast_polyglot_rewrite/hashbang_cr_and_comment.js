\
S\
./s\
js\
#!/usr/bin/env node/* note
 more */
const d = await r.json();
