\
S\
./s\
js\
import 
f(
1);
const d = await r.json();
