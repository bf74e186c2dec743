\
S\
./s\
ts\
const d = await r.json();
import x = require('y')