\
S\
./s\
js\
#!/usr/bin/env node
f(
1);
const d = await r.json();
