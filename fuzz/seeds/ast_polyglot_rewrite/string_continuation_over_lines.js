\
S\
./s\
js\
import a from 'a'; const s = 'p\
q';
const d = await r.json();
