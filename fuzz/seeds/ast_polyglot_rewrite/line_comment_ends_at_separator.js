\
S\
./s\
js\
import a from 'a'; // note  f(
1);
const d = await r.json();
