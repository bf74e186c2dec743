\
S\
./s\
js\
import a from 'a'; const t = `x${
1}y`;
const d = await r.json();
