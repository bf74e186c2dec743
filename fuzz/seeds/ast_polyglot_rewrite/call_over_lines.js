\
S\
./s\
js\
import a from 'a'; f(
1);
const d = await r.json();
