\
S\
./s\
js\
#!/usr/bin/env nodef(
const d = await r.json();
