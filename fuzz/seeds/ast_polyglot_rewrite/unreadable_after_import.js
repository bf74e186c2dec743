\
S\
./s\
js\
import a from 'a'; /* x
 */ f(
const d = await r.json();
