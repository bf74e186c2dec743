\
S\
./s\
js\
import ('./m.mjs').then(f); /* note
 more */
const d = await r.json();
