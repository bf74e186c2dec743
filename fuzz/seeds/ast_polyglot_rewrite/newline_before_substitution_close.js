\
S\
./s\
js\
import a from 'a'; `${
}`;
const d = await r.json();
