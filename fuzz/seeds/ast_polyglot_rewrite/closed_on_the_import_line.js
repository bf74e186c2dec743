\
S\
./s\
js\
import a from 'a'; const t = `x`; /* c */
f(
1);
const d = await r.json();
