\
S\
./s\
js\
import a from 'a'; const t = `x
y`;
const d = await r.json();
